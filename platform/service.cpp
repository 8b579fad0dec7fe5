// The service registry: frame and application events in the order the services were made,
// destruction in the reverse order.
#include "platform/service.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace eng {

void ServiceRegistry::Replace(Entry entry) {
  auto same = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.type == entry.type; });
  if (same == entries_.end()) {
    if (entry.object) entries_.push_back(std::move(entry));
    return;
  }
  // The old service is destroyed after the registry is consistent again, since its
  // destructor may look services up.
  Entry old = std::move(*same);
  if (entry.object) {
    *same = std::move(entry);
  } else {
    entries_.erase(same);
  }
}

void ServiceRegistry::BeginMaking(std::type_index type) {
  if (std::find(making_.begin(), making_.end(), type) != making_.end()) {
    LogError(std::string("the service ") + type.name() + " asks for itself while it is made");
    std::abort();
  }
  making_.push_back(type);
}

void ServiceRegistry::EndMaking(std::type_index type) {
  auto it = std::find(making_.begin(), making_.end(), type);
  if (it != making_.end()) making_.erase(it);
}

// By index: a service's handler may make another service, which joins at the end.
void ServiceRegistry::UpdateAll() {
  for (size_t k = 0; k < entries_.size(); ++k) {
    if (Service* s = entries_[k].frame) s->Update();
  }
}

bool ServiceRegistry::AnyBusy() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return e.frame && e.frame->IsBusy(); });
}

void ServiceRegistry::BroadcastPause(bool paused) {
  for (size_t k = 0; k < entries_.size(); ++k) {
    if (Service* s = entries_[k].frame) s->OnApplicationPause(paused);
  }
}

void ServiceRegistry::BroadcastQuit() {
  for (size_t k = 0; k < entries_.size(); ++k) {
    if (Service* s = entries_[k].frame) s->OnApplicationQuit();
  }
}

void ServiceRegistry::Clear() {
  // One at a time from the back, so a destructor that looks a service up finds the older
  // ones still there.
  while (!entries_.empty()) {
    Entry last = std::move(entries_.back());
    entries_.pop_back();
    last.object.reset();
  }
}

}  // namespace eng
