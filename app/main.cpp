#include <cstdio>
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    Engine engine;
    engine.Advance(1.0);
    Log::Info("demo ok");
    return 0;
}
