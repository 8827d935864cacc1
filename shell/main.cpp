#include "shell/cli.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--exit-after-first-paint") == 0)
        return shell::runWindow(argc, argv, true);
    return argc > 1 ? shell::runCommandLine(argc, argv) : shell::runWindow(argc, argv);
}
