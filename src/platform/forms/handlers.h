#pragma once
// Event handlers connected to signals. A handler is a member function without
// arguments; whatever it raises goes to the application's default error
// display, so no exception unwinds through Qt's signal machinery.
//
//     Connect(SpeedButton6, &TSpeedButton::clicked, this, &TFLancamento::SpeedButton6Click);

#include <QMetaObject>
#include <QObject>

#include <functional>

// Runs one handler, showing what it raises (EAbort: nothing).
void RunHandler(const std::function<void()>& handler);

template <class Sender, class Signal, class Receiver>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { RunHandler([&] { (receiver->*handler)(); }); });
}
