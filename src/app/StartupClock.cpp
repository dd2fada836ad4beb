// Time since the process started, for the start-up figure.
#include "app/StartupClock.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>

namespace torvic {

namespace {
std::chrono::steady_clock::time_point g_mainEntered = std::chrono::steady_clock::now();

// Seconds since boot, on the clock the kernel's process start times use.
double BootSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Field 22 of /proc/self/stat: the start time in clock ticks after boot.
double ProcessStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    // Fields after the command name start at number 3.
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}
}  // namespace

void MarkMainEntered() { g_mainEntered = std::chrono::steady_clock::now(); }

double MillisecondsSinceMain() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_mainEntered).count();
}

double MillisecondsSinceProcessStart() {
    const double start = ProcessStartSeconds();
    if (start < 0) return MillisecondsSinceMain();
    return (BootSeconds() - start) * 1000.0;
}

}  // namespace torvic
