// Replays fuzz inputs (files, or every file of a folder) without libFuzzer, so that
// every input that once found a fault keeps being checked in every build. Each input's
// name goes to standard error before it runs: when one crashes or aborts, the last
// name shown is the input that failed.
//   REPLAY [--shard K/N] INPUT_OR_FOLDER...
// --shard K/N replays every N-th input from the K-th (1 <= K <= N), in the order of
// all of them, so that N programs side by side replay each input once.
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsUnder(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(path);
    }
    return inputs;
}

// "K/N" with 1 <= K <= N <= 64.
bool ReadShard(const std::string& text, int& shard, int& shards) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    try {
        size_t used = 0;
        shard = std::stoi(text.substr(0, slash), &used);
        if (used != slash) return false;
        shards = std::stoi(text.substr(slash + 1), &used);
        if (used != text.size() - slash - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return shard >= 1 && shards <= 64 && shard <= shards;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int shard = 1;
    int shards = 1;
    if (argc >= 3 && std::string(argv[1]) == "--shard") {
        if (!ReadShard(argv[2], shard, shards)) {
            std::fprintf(stderr, "--shard wants K/N with 1 <= K <= N <= 64, not %s\n", argv[2]);
            return 2;
        }
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--shard K/N] INPUT_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    const TestEnvironment environment;
    if (!environment.Ready()) return 1;
    int replayed = 0;
    int seen = 0;
    for (int i = first; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
        for (const auto& input : InputsUnder(argv[i])) {
            if (seen++ % shards != shard - 1) continue;
            std::fprintf(stderr, "replay: %s\n", input.string().c_str());
            std::fflush(stderr);
            std::ifstream file(input, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
            // A buffer of exactly the input's size, as libFuzzer gives: a read just past
            // the end must land outside it for the address sanitizer to see it (the
            // vector's capacity may be larger).
            const std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
            std::copy(bytes.begin(), bytes.end(), exact.get());
            LLVMFuzzerTestOneInput(exact.get(), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs, every invariant held\n", replayed);
    return replayed > 0 ? 0 : 1;
}
