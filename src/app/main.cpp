/*
 * Passes the command line to RunProgram and returns its exit code.
 */
#include "app/forms/ProgramEntry.h"

int main(int argc, char** argv)
{
    return zobu::RunProgram(argc, argv);
}
