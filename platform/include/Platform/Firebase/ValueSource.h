#pragma once

namespace Platform::Firebase {

// Where a remote-config value comes from: none (a static empty value), the fetched and activated
// remote values, or the defaults set by the app.
enum class ValueSource { StaticValue, RemoteValue, DefaultValue };

const char* ToString(ValueSource source) noexcept;

}  // namespace Platform::Firebase
