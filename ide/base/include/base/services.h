// The service registry: how a subsystem asks another for an answer. A service
// is an abstract class; the application registers the object that implements
// it at start-up, and a caller finds it by its interface type. Telling without
// an answer is an event (base/notifier.h) instead. UI thread for registration;
// a registered object must outlive its registration.
#pragma once

#include <typeindex>

namespace qk {

namespace services_detail {
void Set(std::type_index type, void* service);
void* Get(std::type_index type);
}  // namespace services_detail

// Registers `service` as the implementation of Interface (null removes it);
// returns the previous one.
template <typename Interface>
Interface* RegisterService(Interface* service) {
  auto* old = static_cast<Interface*>(services_detail::Get(std::type_index(typeid(Interface))));
  services_detail::Set(std::type_index(typeid(Interface)), service);
  return old;
}

// The registered implementation of Interface; null when there is none.
template <typename Interface>
Interface* FindService() {
  return static_cast<Interface*>(services_detail::Get(std::type_index(typeid(Interface))));
}

// Registers a service for the lifetime of this object (tests, nested set-ups),
// then puts the previous one back.
template <typename Interface>
class ScopedService {
 public:
  explicit ScopedService(Interface* service) : previous_(RegisterService<Interface>(service)) {}
  ~ScopedService() { RegisterService<Interface>(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Interface* previous_;
};

}  // namespace qk
