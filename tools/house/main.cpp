// Writes the house template: lk_house_generator [OUTPUT], by default content/templates/house.yaml
// of the source tree.
#include <fstream>
#include <iostream>

#include "tools/house/house.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : LK_SOURCE_DIR "/content/templates/house.yaml";
    std::ofstream out(path, std::ios::binary);
    out << house::HouseTemplateText();
    out.close();
    if (!out) {
        std::cerr << "lk_house_generator: cannot write " << path << "\n";
        return 1;
    }
    std::cout << "wrote " << path << "\n";
    return 0;
}
