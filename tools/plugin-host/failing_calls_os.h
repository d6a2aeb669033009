#pragma once
// What the build's way of catching file calls asks of the count.
#include <functional>
#include <string>

namespace plugin_host {

// Counts one file call (while counting is on) and says whether it is to fail; `what` names the call
// and its file, asked only for the first failure.
bool ChosenToFail(bool writes, const std::function<std::string()>& what);

}  // namespace plugin_host
