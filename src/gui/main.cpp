#include "app/desktop/desktop_program.h"

int main(int argc, char** argv) { return vantrel::RunDesktopProgram(argc, argv); }
