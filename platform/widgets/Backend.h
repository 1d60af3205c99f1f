#pragma once

#include "platform/widgets/Shell.h"

// What a backend of the widget half provides beside the members of the layer's classes.
namespace platform::backend {

// Hands a request to the system's shell.
void SystemShell(const ShellRequest& request);

}  // namespace platform::backend
