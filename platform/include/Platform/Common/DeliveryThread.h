#pragma once

namespace Platform {

// Where a stand-in completes its work: the engine's main thread (as an SDK that continues on the main
// thread), or a worker of the default executor (as an SDK whose callbacks come from its own threads).
enum class DeliveryThread { Main, Worker };

}  // namespace Platform
