/*
 * Checks the rules of a registry that finds objects by type: when its creation callbacks run, what
 * it keeps, and which misuse it reports. Empty structs serve as types, and a callback may itself
 * use the registry, so order, self-lookup and failure inside a callback are covered too.
 */
#include "core/di/service_registry.h"

#include <gtest/gtest.h>

namespace {
struct Clock
{
};
struct Repository
{
};
struct Widget
{
};
struct SelfLooking
{
};

// Other exceptions pass through and fail the test, and "no error" makes the text searches fail
// with a readable message.
std::string messageOf(const std::function<void()> &act)
{
    try {
        act();
    } catch (const RegistryError &error) {
        return error.what();
    }
    return "no error";
}
} // namespace

class ServiceRegistryTest : public ::testing::Test
{
protected:
    ServiceRegistry registry;
};

TEST_F(ServiceRegistryTest, SingletonIsCreatedOnFirstLookupAndKept)
{
    int created = 0;
    registry.registerSingleton<Clock>([&created] {
        ++created;
        return std::make_shared<Clock>();
    });
    EXPECT_EQ(created, 0);
    const auto first = registry.get<Clock>();
    EXPECT_EQ(registry.get<Clock>(), first);
    EXPECT_EQ(created, 1);
}

TEST_F(ServiceRegistryTest, FactoryMakesANewObjectOnEveryLookup)
{
    registry.registerFactory<Repository>([] { return std::make_shared<Repository>(); });
    // Both objects are alive during the comparison, so different addresses do prove different
    // objects.
    EXPECT_NE(registry.get<Repository>(), registry.get<Repository>());
}

TEST_F(ServiceRegistryTest, ErrorsNameTheType)
{
    registry.registerFactory<Repository>([] { return std::make_shared<Repository>(); });
    // The type has a factory already; a singleton registration clashes with it as well, so the two
    // kinds do not coexist for one type.
    const auto duplicate = messageOf([this] {
        registry.registerSingleton<Repository>([] { return std::make_shared<Repository>(); });
    });
    EXPECT_NE(duplicate.find("Repository"), std::string::npos) << duplicate;
    EXPECT_NE(duplicate.find("already registered"), std::string::npos) << duplicate;

    const auto unknown = messageOf([this] { registry.get<Widget>(); });
    EXPECT_NE(unknown.find("Widget"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("not registered"), std::string::npos) << unknown;
}

TEST_F(ServiceRegistryTest, LookupOfATypeWhileItIsCreatedFailsAndIsForgotten)
{
    bool lookUpSelf = true;
    // Looking itself up would recurse without end if the registry did not notice that the type is
    // still being created.
    registry.registerSingleton<SelfLooking>([this, &lookUpSelf] {
        if (lookUpSelf)
            registry.get<SelfLooking>();
        return std::make_shared<SelfLooking>();
    });
    const auto message = messageOf([this] { registry.get<SelfLooking>(); });
    EXPECT_NE(message.find("SelfLooking"), std::string::npos) << message;

    // The next lookup works, so the failed attempt leaves no creation mark behind.
    lookUpSelf = false;
    EXPECT_NE(registry.get<SelfLooking>(), nullptr);
}

TEST_F(ServiceRegistryTest, CreationCallbacksMayLookUpOtherTypes)
{
    std::vector<std::string> order;
    registry.registerSingleton<Clock>([&order] {
        order.push_back("clock");
        return std::make_shared<Clock>();
    });
    registry.registerSingleton<Repository>([this, &order] {
        registry.get<Clock>();
        order.push_back("repository");
        return std::make_shared<Repository>();
    });
    registry.get<Repository>();
    EXPECT_EQ(order, (std::vector<std::string>{"clock", "repository"}));
}

TEST_F(ServiceRegistryTest, FailingCreationFailsTheLookupAndCanBeRetried)
{
    bool fail = true;
    registry.registerSingleton<Clock>([&fail]() -> std::shared_ptr<Clock> {
        if (fail)
            throw std::runtime_error("no clock");
        return std::make_shared<Clock>();
    });
    EXPECT_THROW(registry.get<Clock>(), std::runtime_error);
    fail = false;
    // The callback runs again, so the failed creation was not kept as the singleton.
    EXPECT_NE(registry.get<Clock>(), nullptr);
}
