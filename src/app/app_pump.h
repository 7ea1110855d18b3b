#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <functional>

#include "play/event_pump.h"

// How long each animation frame stays on screen.
inline constexpr std::chrono::milliseconds kFrameTime{12};

// Lets Qt handle events during turns and playbacks. Each frame keeps handling events, asleep
// in the event loop, until its time slot is over, so a quarter turn takes the same time on
// any machine. A frame time of zero handles the waiting events and goes on at once.
class AppPump final : public EventPump {
 public:
  explicit AppPump(std::chrono::milliseconds frame_time) : frame_time_(frame_time) {}

  void FrameShown() override;
  void ProcessPending() override;

  // Called once per frame before the events are handled; tests use it to act mid-turn.
  std::function<void()> frame_hook;

 private:
  std::chrono::milliseconds frame_time_;
  QElapsedTimer slot_;  // started when the previous frame's slot ended
};
