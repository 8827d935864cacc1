#include "shell/cli.h"

int main(int argc, char** argv)
{
    return argc > 1 ? shell::runCommandLine(argc, argv) : shell::runWindow(argc, argv);
}
