#pragma once

// How a running turn or playback lets the rest of the program run: the window's clicks,
// repaints and close requests are handled inside these calls.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // After each animation frame has been painted: handle events until the frame has been on
  // screen for its time.
  virtual void FrameShown() = 0;
  // Between two replayed turns: handle the events that are waiting.
  virtual void ProcessPending() = 0;
};
