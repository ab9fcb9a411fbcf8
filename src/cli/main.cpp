#include <cstdio>

int main() {
    std::fprintf(stderr, "Vantrel 5.2: command line not built yet\n");
    return 2;
}
