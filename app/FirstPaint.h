// Start-up measurement: with KELMAR_QUIT_AFTER_FIRST_PAINT=1 in the
// environment, the program ends as soon as its window has been painted once,
// so that repeated starts time start-up to the first frame (bench/startup).
// Without it nothing changes.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kelmar {

inline void QuitAfterFirstPaintIfAsked(QWidget& window) {
    if (qEnvironmentVariable("KELMAR_QUIT_AFTER_FIRST_PAINT") != QLatin1String("1")) return;
    // A widget window paints and flushes inside the handling of the expose
    // event that makes it exposed, so once the poll sees it exposed, the
    // first frame is on screen.
    auto* poll = new QTimer(&window);
    poll->setTimerType(Qt::PreciseTimer);
    QObject::connect(poll, &QTimer::timeout, &window, [&window] {
        const QWindow* handle = window.windowHandle();
        if (handle != nullptr && handle->isExposed()) QCoreApplication::quit();
    });
    poll->start(1);
}

} // namespace kelmar
