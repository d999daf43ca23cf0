/*
 * Forwards a run's calls to a list of observers held as plain pointers, so they must outlive this
 * object. Notifications and the stop question go through the whole list. A fight's start and a
 * migrant are settled by the first deciding answer, and later observers are not asked.
 */
#include "control/fan_out_observer.h"

namespace quillora {

FanOutObserver::FanOutObserver(std::initializer_list<RunObserver*> observers) {
  for (RunObserver* o : observers) {
    if (o != nullptr) observers_.push_back(o);
  }
}

void FanOutObserver::runStarted() {
  for (RunObserver* o : observers_) o->runStarted();
}

void FanOutObserver::childBred(const BredChild& child) {
  for (RunObserver* o : observers_) o->childBred(child);
}

void FanOutObserver::tick() {
  for (RunObserver* o : observers_) o->tick();
}

bool FanOutObserver::stopRequested() {
  bool stop = false;
  // The call stands left of || so that an earlier yes cannot short-circuit it away.
  for (RunObserver* o : observers_) stop = o->stopRequested() || stop;
  return stop;
}

bool FanOutObserver::mayStartFight(long fightsStarted) {
  for (RunObserver* o : observers_) {
    if (!o->mayStartFight(fightsStarted)) return false;
  }
  return true;
}

std::optional<std::string> FanOutObserver::takeMigrant() {
  for (RunObserver* o : observers_) {
    if (std::optional<std::string> text = o->takeMigrant()) return text;
  }
  return std::nullopt;
}

void FanOutObserver::runEnded() {
  for (RunObserver* o : observers_) o->runEnded();
}

}  // namespace quillora
