#include "base/services.h"

#include <map>
#include <mutex>

namespace qk::services_detail {

namespace {
// Never destroyed, so registrations may end during the program's exit.
std::mutex& g_mutex = *new std::mutex;
std::map<std::type_index, void*>& Table() {
  static auto* table = new std::map<std::type_index, void*>;
  return *table;
}
}  // namespace

void Set(std::type_index type, void* service) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (service)
    Table()[type] = service;
  else
    Table().erase(type);
}

void* Get(std::type_index type) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : it->second;
}

}  // namespace qk::services_detail
