#pragma once
// The player's one error report: an error that escapes a reaction is shown
// with its text in a message box, and the player goes on with the next event.
// What escapes an event handler reaches it through the application's event
// dispatch; a reaction connected to a Qt signal is wrapped in ReportingErrors,
// because an exception must never cross Qt's signal delivery.
#include <concepts>
#include <exception>
#include <utility>

void ReportError(const std::exception& error);
// The same, once the running operation has returned to the event loop: used
// inside a report (PlayTrack, LoadCollection), so that the operation and the
// report's other handlers finish before the listener is told.
void ReportErrorLater(const std::exception& error);
// The same for an error that stays as it is, such as a damaged picture met
// again at every track start: told once per run.
void ReportErrorOnce(const std::exception& error);
// Reports the exception being handled; call only inside a catch block. An
// exception that is not a std::exception is told as "Unknown error".
void ReportCurrentException();

// A reaction for QObject::connect whose exceptions go to the error report
// instead of through Qt's signal delivery:
//   connect(TestBtn, &TFlatButton::clicked, this, ReportingErrors([this] { TestBtnClick(); }));
// It takes the signal's arguments the wrapped reaction takes.
template <typename F> class TReportingErrors {
  public:
    explicit TReportingErrors(F reaction) : Reaction_(std::move(reaction)) {}
    template <typename... Args>
    requires std::invocable<F&, Args...>
    void operator()(Args&&... args) {
        try {
            Reaction_(std::forward<Args>(args)...);
        } catch (...) {
            ReportCurrentException();
        }
    }

  private:
    F Reaction_;
};

template <typename F> TReportingErrors<F> ReportingErrors(F reaction) {
    return TReportingErrors<F>(std::move(reaction));
}

// The same for a handler method of `object`:
//   connect(Gauge1, &TMyGauge::MouseDown, this, ReportingErrors(this, &T::Gauge1MouseDown));
template <typename Object, typename Method> auto ReportingErrors(Object* object, Method method) {
    return ReportingErrors(
        [object, method](
            auto&&... args) -> decltype((object->*method)(std::forward<decltype(args)>(args)...)) {
            return (object->*method)(std::forward<decltype(args)>(args)...);
        });
}
