// Tables that give out handles for objects of the layer. A handle is an id that is never reused,
// so a stale handle finds nothing instead of another object.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace win::detail {

// One id space for every kind of handle: a handle of one kind never names an object of another.
uintptr_t next_handle_id();

template <class Handle, class Object> class HandleTable {
public:
  Handle add(std::unique_ptr<Object> object)
  {
    const uintptr_t id = next_handle_id();
    objects_.emplace(id, std::move(object));
    return reinterpret_cast<Handle>(id);
  }

  // Registers an object under a fixed id (stock objects).
  void add_fixed(Handle handle, std::unique_ptr<Object> object)
  {
    objects_[reinterpret_cast<uintptr_t>(handle)] = std::move(object);
  }

  Object* get(Handle handle) const
  {
    const auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
  }

  bool remove(Handle handle) { return objects_.erase(reinterpret_cast<uintptr_t>(handle)) > 0; }

  std::vector<Handle> handles() const
  {
    std::vector<Handle> all;
    all.reserve(objects_.size());
    for (const auto& entry : objects_)
      all.push_back(reinterpret_cast<Handle>(entry.first));
    return all;
  }

  void clear() { objects_.clear(); }

private:
  std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects_;
};

} // namespace win::detail
