// libFuzzer flags a target sets for itself, put before the command line's own so a flag given there
// still wins.
#pragma once

#include <initializer_list>
#include <vector>

class FuzzFlags {
  public:
    static void Prepend(int* argc, char*** argv, std::initializer_list<const char*> flags) {
        static std::vector<char*> args;
        args.assign(*argv, *argv + *argc);
        std::vector<char*> own;
        for (const char* f : flags) own.push_back(const_cast<char*>(f));
        args.insert(args.begin() + 1, own.begin(), own.end());
        args.push_back(nullptr);
        *argc = int(args.size()) - 1;
        *argv = args.data();
    }
};
