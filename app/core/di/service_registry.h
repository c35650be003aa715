#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

// Raised by the registry: a duplicate registration, an unknown type, or a lookup of a type
// while it is being created. The message names the type.
class RegistryError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The process-wide registry of services and state holders, keyed by type.
// A singleton is created on its first lookup and kept for the process; a factory makes a new
// object on every lookup. Creation callbacks may look up other types. Registrations are final.
class ServiceRegistry
{
public:
    static ServiceRegistry &instance();

    template <typename T> void registerSingleton(std::function<std::shared_ptr<T>()> create)
    {
        add(typeid(T), Kind::singleton, erase(std::move(create)));
    }

    template <typename T> void registerFactory(std::function<std::shared_ptr<T>()> create)
    {
        add(typeid(T), Kind::factory, erase(std::move(create)));
    }

    // The singleton, or a new object from the factory.
    template <typename T> std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template <typename T> bool isRegistered() const { return m_entries.contains(typeid(T)); }

    // get() for a type that may be left unregistered (a test's partial set-up): null then.
    template <typename T> std::shared_ptr<T> getIfRegistered()
    {
        return isRegistered<T>() ? get<T>() : nullptr;
    }

    // Forgets every registration and singleton, so a test starts as a fresh process does.
    void resetForTesting();

    // A readable name of a type, as errors name it.
    static std::string typeName(const std::type_index &type);

private:
    enum class Kind { singleton, factory };
    using Creator = std::function<std::shared_ptr<void>()>;

    struct Entry
    {
        Kind kind;
        Creator create;
        std::shared_ptr<void> instance;
    };

    template <typename T> static Creator erase(std::function<std::shared_ptr<T>()> create)
    {
        return [create = std::move(create)]() -> std::shared_ptr<void> { return create(); };
    }

    void add(const std::type_index &type, Kind kind, Creator create);
    std::shared_ptr<void> resolve(const std::type_index &type);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::unordered_set<std::type_index> m_creating;
};

// Shorthand for lookups: `sl<ApiService>()`.
template <typename T> std::shared_ptr<T> sl()
{
    return ServiceRegistry::instance().get<T>();
}
