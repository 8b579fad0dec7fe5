// The cloud's notifications passed on, a save's only after the browser stored it.
#include "platform/web/web_cloud.h"

#include "platform/log.h"

namespace eng::web {

// Relays the events of the wrapped cloud service to its own subscribers, holding back a successful
// save until persist_ has answered. The constructor subscribes to the service under this object's
// address, the destructor unsubscribes, and Tell hands each event on.
WebCloud::WebCloud(std::shared_ptr<cloud::CloudService> files, Persist persist)
    : files_(std::move(files)), persist_(std::move(persist)) {
  std::weak_ptr<bool> alive = alive_;
  cloud::Events events;
  events.signedInChanged = [this](bool signedIn) {
    Tell(&cloud::Events::signedInChanged, signedIn);
  };
  events.loadComplete = [this](bool success) { Tell(&cloud::Events::loadComplete, success); };
  events.saveComplete = [this, alive](bool written) {
    // A failed write is reported at once, as there is nothing to persist.
    if (!written) {
      Tell(&cloud::Events::saveComplete, false);
      return;
    }
    persist_([this, alive](bool stored) {
      // The answer may come after this object is gone; the weak pointer is checked before any
      // member is touched.
      if (alive.expired()) return;
      if (!stored) LogError("cloud: the browser did not store the save");
      Tell(&cloud::Events::saveComplete, stored);
    });
  };
  files_->Subscribe(this, std::move(events));
}

WebCloud::~WebCloud() { files_->Unsubscribe(this); }

void WebCloud::Subscribe(const void* owner, cloud::Events events) {
  // Replaces an owner's earlier entry, so no owner is told twice.
  Unsubscribe(owner);
  subscribers_.emplace_back(owner, std::move(events));
}

void WebCloud::Unsubscribe(const void* owner) {
  std::erase_if(subscribers_, [owner](const auto& s) { return s.first == owner; });
}

template <class Member, class... Args>
void WebCloud::Tell(Member member, Args... args) {
  // Handlers may subscribe or unsubscribe while they run.
  auto subscribers = subscribers_;
  for (auto& [owner, events] : subscribers) {
    if (auto& handler = events.*member) handler(args...);
  }
}

}  // namespace eng::web
