#include "play/search_runner.h"

#include <thread>
#include <utility>

#include "solve/layers/layers.h"

namespace {

// The layer-by-layer answer of `model` with its stages; a model no turns reach is answered as
// the solver answers it.
SolveResult LayersAnswer(Solver& solver, const CubieGrid& model, SolvePuzzle puzzle,
                         const std::atomic<bool>* cancel) {
  const std::optional<std::vector<LayerStage>> stages = SolveByLayers(model, puzzle);
  if (!stages) {
    SolveResult result = solver.Solve(model, puzzle, cancel);
    if (result.status == SolveResult::Status::Solved) {
      // The method found nothing where the solver did: no answer to teach.
      result = {};
      result.status = SolveResult::Status::Failed;
    }
    return result;
  }
  SolveResult result;
  for (const LayerStage& stage : *stages) {
    SolveResult::Stage mark{stage.name, stage.goal, static_cast<int>(result.turns.size()), {}};
    for (const LayerBlock& block : stage.blocks) {
      mark.blocks.push_back({block.sequence_name, static_cast<int>(result.turns.size())});
      result.turns.insert(result.turns.end(), block.turns.begin(), block.turns.end());
    }
    result.stages.push_back(std::move(mark));
  }
  return result;
}

// The shortest answer of `model`, each better one on the way told to `watch`, and the last
// one too once it is proven.
SolveResult OptimalAnswer(Solver& solver, const CubieGrid& model, SolvePuzzle puzzle,
                          const std::atomic<bool>& cancel, OptimalWatch& watch) {
  SolveResult result = solver.SolveOptimal(
      model, puzzle, cancel, [&watch](const OptimalProgress& p) { watch.Progress(p); },
      [&watch](const SolveResult& answer) { watch.Better(answer, false); });
  if (result.status == SolveResult::Status::Solved && result.proven) watch.Better(result, true);
  return result;
}

}  // namespace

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

bool SearchRunner::StartLayers(const CubieGrid& model, SolvePuzzle puzzle, Done done) {
  if (busy_) return false;
  auto job = std::make_shared<Job>();
  job->model = model;
  job->puzzle = puzzle;
  job->layers = true;
  return Run(std::move(job), std::move(done));
}

bool SearchRunner::StartOptimal(const CubieGrid& model, SolvePuzzle puzzle,
                                std::shared_ptr<OptimalWatch> watch, Done done) {
  if (busy_) return false;
  auto job = std::make_shared<Job>();
  job->model = model;
  job->puzzle = puzzle;
  job->optimal = std::move(watch);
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
    SolveResult result =
        job->sheet     ? solver.SolveFacelets(*job->sheet, job->puzzle, &job->cancel)
        : job->layers  ? LayersAnswer(solver, job->model, job->puzzle, &job->cancel)
        : job->optimal ? OptimalAnswer(solver, job->model, job->puzzle, job->cancel, *job->optimal)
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
