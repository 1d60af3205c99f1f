/*
 * Runs grl::Run on the arguments after the program name and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/grl/Grl.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return grl::Run(args, std::cout, std::cerr);
}
