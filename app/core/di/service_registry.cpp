/*
 * Keeps one entry per type with its creation callback and, for singletons, the object once it is
 * built. resolve runs the callback when needed and notes the type in m_creating meanwhile, so that
 * a cycle ends in an error and not in endless recursion.
 */
#include "core/di/service_registry.h"

#include <cstdlib>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

ServiceRegistry &ServiceRegistry::instance()
{
    static ServiceRegistry registry;
    return registry;
}

std::string ServiceRegistry::typeName(const std::type_index &type)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        std::string name(demangled);
        // The demangler allocates its result with malloc, so it is released with free once copied.
        std::free(demangled);
        return name;
    }
#endif
    return type.name();
}

void ServiceRegistry::add(const std::type_index &type, Kind kind, Creator create)
{
    if (m_entries.contains(type))
        throw RegistryError("Type " + typeName(type) + " is already registered");
    m_entries.emplace(type, Entry{.kind = kind, .create = std::move(create), .instance = {}});
}

std::shared_ptr<void> ServiceRegistry::resolve(const std::type_index &type)
{
    const auto found = m_entries.find(type);
    if (found == m_entries.end())
        throw RegistryError("Type " + typeName(type) + " is not registered");
    if (found->second.kind == Kind::singleton && found->second.instance)
        return found->second.instance;

    // If creating one type looks up a second whose callback asks for the first again, the first is
    // still noted here.
    if (m_creating.contains(type)) {
        m_creating.clear();
        throw RegistryError("Type " + typeName(type) + " was looked up while it was being created");
    }
    m_creating.insert(type);
    std::shared_ptr<void> created;
    try {
        created = found->second.create();
    } catch (...) {
        m_creating.erase(type);
        throw;
    }
    m_creating.erase(type);

    // The creation callback may have registered other types, so look the entry up again.
    Entry &entry = m_entries.at(type);
    if (entry.kind == Kind::singleton)
        entry.instance = created;
    return created;
}

void ServiceRegistry::resetForTesting()
{
    // Singletons may look each other up while they are destroyed: release them outside the map.
    auto entries = std::move(m_entries);
    // A moved-from map has no guaranteed content, so it is emptied before destructors can look
    // anything up.
    m_entries.clear();
    m_creating.clear();
    entries.clear();
}
