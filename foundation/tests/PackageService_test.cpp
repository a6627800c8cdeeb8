/*
 * Checks the status handling of a service that belongs to a host package. Init starts an enabled
 * service once, results are reported through SetStatus, and an accepted change writes one line to
 * the host's log, tagged with the host and the service's name. Tests call MakeHost first, because
 * it starts the engine whose console they read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/GameServices/PackageService.h"
#include "PackagesTestKit.h"

namespace packages_test {
namespace {

PACKAGES_TEST_MODULE(Host);

// A minimal service: starts counts how often Init really began work, and SetStatus is made public
// so that tests can report results from outside.
class Backend final : public PackageService<Host> {
public:
    Backend(Host* host, bool enabled) : PackageService(host), enabled_(enabled) {}
    bool Enable() const override { return enabled_; }
    using PackageService::SetStatus;
    int starts = 0;

protected:
    void OnInitializing(Host&) override { ++starts; }

private:
    bool enabled_;
};

class ServiceTest : public PackagesTest {
protected:
    // Starts the engine before building the host. The fixture owns the host while services are
    // locals of the test body, so they are gone before the host they point to. A second call would
    // replace the host and leave the earlier reference dangling.
    Host& MakeHost(bool editor = false) {
        StartEngine(editor);
        FakeConfig config;
        config.id = "Host";
        host_ = std::make_unique<Host>(config);
        return *host_;
    }
    std::unique_ptr<Host> host_;
};

TEST_F(ServiceTest, StartsOnceWhenEnabledAndNeverWhenDisabled) {
    Host& host = MakeHost();
    Backend off(&host, false);
    off.Init();
    EXPECT_EQ(off.CurrentStatus(), Status::Idle);
    EXPECT_EQ(off.starts, 0);

    Backend on(&host, true);
    on.Init();
    // The status is already Initializing, so this call starts nothing and logs nothing.
    on.Init();
    EXPECT_EQ(on.starts, 1);
    EXPECT_EQ(on.CurrentStatus(), Status::Initializing);
    on.SetStatus(Status::Initialized);
    on.Init();
    EXPECT_EQ(on.starts, 1);
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[Host] |Backend:Initializing...."),
                                          Plain("[Host] |Backend:Initialize success.")}));
}

TEST_F(ServiceTest, StatusChangesFollowThePackageTableButSkipTheSameStatus) {
    Host& host = MakeHost();
    Backend backend(&host, true);
    backend.SetStatus(Status::Idle);  // already Idle: nothing
    backend.SetStatus(Status::InitializeFailed);
    backend.SetStatus(Status::InitializeFailed);
    // Asking for Idle from another status gives a warning, unlike the first call, which is skipped
    // because the service is Idle already.
    backend.SetStatus(Status::Idle);
    // 9 matches no status, so the call throws and adds no line.
    EXPECT_THROW(backend.SetStatus(static_cast<Status>(9)), std::out_of_range);
    backend.SetStatus(Status::Initialized);  // the lock was released by the throw

    EXPECT_EQ(backend.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(Lines(), (std::vector<Line>{
                           Failure("[Host] |Backend:Initialize failed."),
                           Warning("[Host] |Backend:The Idle state is not allowed to be set externally."),
                           Plain("[Host] |Backend:Initialize success.")}));
}

TEST_F(ServiceTest, InTheEditorTheServiceNameCarriesColourMarkup) {
    Host& host = MakeHost(true);
    Backend backend(&host, true);
    backend.Init();
    EXPECT_EQ(Lines(),
              (std::vector<Line>{Plain(
                  "<color=#B0E2FF>[Host]</color> |<color=#2E8B57>[Backend]</color>:Initializing....")}));
}

TEST_F(ServiceTest, ConcurrentReportsChangeTheStatusOnce) {
    Host& host = MakeHost();
    Backend backend(&host, true);
    std::vector<std::thread> threads;
    // Comparing and setting the status must be one step: otherwise two threads could both see Idle
    // and each log the success, giving more than one line.
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { backend.SetStatus(Status::Initialized); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(backend.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(console().Count(Engine::LogType::Log), 1u);
}

}  // namespace
}  // namespace packages_test
