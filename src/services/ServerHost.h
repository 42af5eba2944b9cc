#pragma once

#include <string>

namespace KorvProject {

// Where one of the game's own servers stands: the scheme, the host and the port of its address.
struct ServerHost {
    std::string scheme = "http";  // "http" or "https"
    std::string host;
    std::string port;             // decimal digits
};

}  // namespace KorvProject
