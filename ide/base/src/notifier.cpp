#include "base/notifier.h"

#include <wx/app.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "platform/uithread.h"

namespace qk::notifier_detail {

struct Slot {
  std::function<void(const void*)> handler;
  std::atomic<bool> alive{true};
};

namespace {
// Never destroyed: subscriptions held by objects of static storage end after
// this file's statics would have gone.
std::mutex& g_mutex = *new std::mutex;
std::map<std::type_index, std::vector<std::shared_ptr<Slot>>>& g_slots =
    *new std::map<std::type_index, std::vector<std::shared_ptr<Slot>>>;

std::vector<std::shared_ptr<Slot>> SlotsOf(std::type_index type) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_slots.find(type);
  return it == g_slots.end() ? std::vector<std::shared_ptr<Slot>>() : it->second;
}

void Deliver(std::type_index type, const std::shared_ptr<const void>& event) {
  // A copy of the list: a handler may subscribe or end subscriptions.
  for (const std::shared_ptr<Slot>& slot : SlotsOf(type))
    if (slot->alive.load()) slot->handler(event.get());
}
}  // namespace

std::shared_ptr<Slot> Add(std::type_index type, std::function<void(const void*)> handler) {
  auto slot = std::make_shared<Slot>();
  slot->handler = std::move(handler);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_slots[type].push_back(slot);
  return slot;
}

void Remove(const std::shared_ptr<Slot>& slot) {
  slot->alive.store(false);
  std::lock_guard<std::mutex> lock(g_mutex);
  for (auto it = g_slots.begin(); it != g_slots.end(); ++it) {
    auto& list = it->second;
    for (auto s = list.begin(); s != list.end(); ++s) {
      if (*s == slot) {
        list.erase(s);
        if (list.empty()) g_slots.erase(it);
        return;
      }
    }
  }
}

void Publish(std::type_index type, std::shared_ptr<const void> event, bool wait) {
  // A program without an application object (a display-free test, a tool)
  // has no UI thread to queue for: its events are delivered on the
  // publishing thread.
  if (qk::IsUiThread() || !wxAppConsole::GetInstance()) {
    Deliver(type, event);
    return;
  }
  if (wait) {
    qk::RunOnUiThreadAndWait([type, event] { Deliver(type, event); });
    return;
  }
  qk::PostToUiThread([type, event = std::move(event)] { Deliver(type, event); });
}

}  // namespace qk::notifier_detail
