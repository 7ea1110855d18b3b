#include "play/search_runner.h"

#include <thread>
#include <utility>

SearchRunner::SearchRunner(Solver& solver, Post post)
    : solver_(solver), channel_(std::make_shared<Channel>()) {
  channel_->post = std::move(post);
  channel_->runner = this;
}

SearchRunner::~SearchRunner() {
  Cancel();
  std::lock_guard lock(channel_->mutex);
  channel_->runner = nullptr;
  channel_->post = nullptr;
}

bool SearchRunner::Start(const CubieGrid& model, SolvePuzzle puzzle, Done done) {
  if (busy_) return false;
  auto job = std::make_shared<Job>();
  job->model = model;
  job->puzzle = puzzle;
  return Run(std::move(job), std::move(done));
}

bool SearchRunner::Start(const FaceletSheet& sheet, SolvePuzzle puzzle, Done done) {
  if (busy_) return false;
  auto job = std::make_shared<Job>();
  job->sheet = sheet;
  job->puzzle = puzzle;
  return Run(std::move(job), std::move(done));
}

bool SearchRunner::Run(std::shared_ptr<Job> job, Done done) {
  job_ = job;
  busy_ = true;
  // Taken here, before the thread runs, so that the solver cannot go before the thread ends.
  std::shared_ptr<void> hold = solver_.Hold();
  std::thread([&solver = solver_, channel = channel_, job, hold = std::move(hold),
               done = std::move(done)]() mutable {
    SolveResult result = job->sheet ? solver.SolveFacelets(*job->sheet, job->puzzle, &job->cancel)
                                    : solver.Solve(job->model, job->puzzle, &job->cancel);
    {
      // Posted under the channel's lock, so that the runner (and the window's queue behind
      // `post`) cannot go while this posts; once closed, the answer goes nowhere.
      std::lock_guard lock(channel->mutex);
      if (channel->post && !job->cancel) {
        channel->post([channel, job, result = std::move(result), done] {
          // Runs on the window's thread, as every call on the runner does.
          if (channel->runner) channel->runner->Finish(job, result, done);
        });
      }
    }
    hold.reset();  // last: the solver may be waiting for this to go
  }).detach();
  return true;
}

void SearchRunner::Finish(const std::shared_ptr<Job>& job, const SolveResult& result,
                          const Done& done) {
  if (job != job_) return;  // a cancelled search's late answer
  job_.reset();
  busy_ = false;
  if (result.status != SolveResult::Status::Cancelled) done(result);
}

void SearchRunner::Cancel() {
  if (!job_) return;
  job_->cancel = true;
  job_.reset();
  busy_ = false;
}
