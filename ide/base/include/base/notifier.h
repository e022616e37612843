// The notifier: how one subsystem tells the others that something happened.
// An event is a plain value type (base/events.h); any number of subscribers
// receive it, always on the UI thread. Published on the UI thread it is
// delivered at once, in subscription order; published on a worker it is queued
// for the UI thread and the worker goes on. A subscription lasts as long as the
// Subscription object its owner keeps: once that is destroyed (or reset), the
// handler is never called again, not even for an event queued before.
//
// Asking for an answer is not an event: that is a service interface
// (base/services.h).
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace qk {

namespace notifier_detail {
struct Slot;
// Adds a handler of the event type; the slot stays registered until released.
std::shared_ptr<Slot> Add(std::type_index type, std::function<void(const void*)> handler);
void Remove(const std::shared_ptr<Slot>& slot);
// Delivers (or queues) an event held by `event`; with `wait`, a worker waits
// until it was delivered (or the program began quitting).
void Publish(std::type_index type, std::shared_ptr<const void> event, bool wait);
}  // namespace notifier_detail

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Ends the subscription now.
  void Reset() {
    if (slot_) notifier_detail::Remove(slot_);
    slot_.reset();
  }
  bool active() const { return slot_ != nullptr; }

 private:
  template <typename Event>
  friend Subscription Subscribe(std::function<void(const Event&)> handler);
  explicit Subscription(std::shared_ptr<notifier_detail::Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<notifier_detail::Slot> slot_;
};

// Subscribes to events of type Event. Keep the result: dropping it ends the
// subscription at once.
template <typename Event>
[[nodiscard]] Subscription Subscribe(std::function<void(const Event&)> handler) {
  return Subscription(notifier_detail::Add(
      std::type_index(typeid(Event)),
      [handler = std::move(handler)](const void* event) { handler(*static_cast<const Event*>(event)); }));
}

// Tells every subscriber of the event's type (see above for the thread).
template <typename Event>
void Publish(Event event) {
  notifier_detail::Publish(std::type_index(typeid(Event)), std::make_shared<const Event>(std::move(event)), false);
}

// The same, but a worker goes on only once every subscriber has had the
// event, as a blocking window message does (a debugged program's stop is
// shown before it counts as accepted). Gives up when the program quits.
template <typename Event>
void PublishAndWait(Event event) {
  notifier_detail::Publish(std::type_index(typeid(Event)), std::make_shared<const Event>(std::move(event)), true);
}

// Several subscriptions owned together (a view's or a pane's), ended together.
class Subscriptions {
 public:
  template <typename Event>
  void Add(std::function<void(const Event&)> handler) {
    items_.push_back(Subscribe<Event>(std::move(handler)));
  }
  void Clear() { items_.clear(); }

 private:
  std::vector<Subscription> items_;
};

}  // namespace qk
