// mp3collection: makes and examines the catalogs of mp3 player collections.
#include "tools/Commands.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // for Qt's file and text services
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCollectionTool(args, std::cout, std::cerr);
}
