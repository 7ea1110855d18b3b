#include "play/search_runner.h"

#include <utility>

SearchRunner::SearchRunner(Solver& solver, Post post)
    : solver_(solver), post_(std::move(post)), alive_(std::make_shared<SearchRunner*>(this)) {}

SearchRunner::~SearchRunner() {
  Cancel();
  if (thread_.joinable()) thread_.join();
  *alive_ = nullptr;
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
  // A cancelled search may still be winding down: it reads the flag every few thousand nodes.
  if (thread_.joinable()) thread_.join();
  job_ = job;
  busy_ = true;
  std::weak_ptr<SearchRunner*> alive = alive_;
  thread_ = std::thread([this, job, alive, done = std::move(done)] {
    SolveResult result = job->sheet ? solver_.SolveFacelets(*job->sheet, job->puzzle, &job->cancel)
                                    : solver_.Solve(job->model, job->puzzle, &job->cancel);
    // `post_` is set once and only read; the runner outlives this thread (its destructor joins).
    post_([alive, job, result = std::move(result), done] {
      const std::shared_ptr<SearchRunner*> runner = alive.lock();
      if (runner && *runner) (*runner)->Finish(job, result, done);
    });
  });
  return true;
}

void SearchRunner::Finish(const std::shared_ptr<Job>& job, SolveResult result, const Done& done) {
  if (job != job_) return;  // a cancelled search's late answer
  job_.reset();
  busy_ = false;
  if (thread_.joinable()) thread_.join();
  if (result.status != SolveResult::Status::Cancelled) done(result);
}

void SearchRunner::Cancel() {
  if (!job_) return;
  job_->cancel = true;
  job_.reset();
  busy_ = false;
}
