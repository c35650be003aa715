#pragma once

// Shared by the host program and the module without linking: the host's application object
// catches exceptions that escape event delivery and, inside its catch block, calls the function
// whose address the module stored under this property of the application object.
namespace HostBridge {
inline constexpr char reportCurrentExceptionProperty[] = "quilloReportCurrentException";
using ReportCurrentException = void (*)();
} // namespace HostBridge
