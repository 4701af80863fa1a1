// Runs into one fault on purpose, for the tests that a sanitizer's report names the function and
// the line it was found in.
// Usage: sanitizer_faults use-after-free|signed-overflow|leak
#include <climits>
#include <string_view>
#include <thread>

namespace {

// Each fault in a function of its own, which the report must name.
[[gnu::noinline]] int readFreedMemory() {
    int* volatile value = new int(1);
    delete value;
    return *value;
}

[[gnu::noinline]] int overflowSignedAddition(int value) {
    const volatile int largest = INT_MAX;
    return value + largest;
}

void* volatile kept = nullptr;

// On a thread of its own, whose stack, once it has ended, holds no stale copy of the address
// that would keep the block reachable.
[[gnu::noinline]] void leakMemory() {
    std::thread([] {
        kept = new int[4];
        kept = nullptr;
    }).join();
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view fault = argc == 2 ? argv[1] : "";
    if (fault == "use-after-free") {
        return readFreedMemory();
    }
    if (fault == "signed-overflow") {
        return overflowSignedAddition(argc);
    }
    if (fault == "leak") {
        leakMemory();
        return 0;
    }
    return 2;
}
