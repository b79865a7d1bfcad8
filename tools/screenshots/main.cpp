// zerkam15-screenshots DATADIR/ OUTDIR: pictures of the viewer's screens on
// the competition in DATADIR, as OUTDIR/NAME.svg. `make screenshots` makes
// those of docs/screens from the demo competition.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "screenshots/screen_tour.h"
#include "screenshots/svg_picture.h"
#include "text/messages.h"
#include "text/printable.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    zk::initMessages();
    if (argc != 3) {
        std::cerr << zk::tr("usage: zerkam15-screenshots DATADIR/ OUTDIR") << "\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[2]);
        std::filesystem::create_directories(folder);
        for (const zk::screenshots::Shot& shot : zk::screenshots::takeShots(argv[1])) {
            const std::filesystem::path path = folder / (shot.name + ".svg");
            if (!writeFile(path, zk::screenshots::svgOfScreen(shot.screen, shot.title))) {
                std::cerr << "zerkam15-screenshots: "
                          << zk::fillIn(zk::tr("cannot write {0}"), {zk::utf8::printable(path.string())}) << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "zerkam15-screenshots: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
