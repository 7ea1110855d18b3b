#include "app/app_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void AppPump::FrameShown() {
  if (frame_hook) frame_hook();
  // The slot began when the previous frame's ended (drawing this frame took part of it); a
  // first frame after a pause gets no wait, as it shows the picture already on screen.
  const qint64 elapsed = slot_.isValid() ? slot_.elapsed() : frame_time_.count();
  const qint64 left = frame_time_.count() - elapsed;
  if (left > 0) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  } else {
    QCoreApplication::processEvents();
  }
  slot_.start();
}

void AppPump::ProcessPending() {
  QCoreApplication::processEvents();
}
