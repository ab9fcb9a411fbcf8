#include <string>
#include <vector>

#include "conversion/startup.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vantrel::ProgramMain(args);
}
