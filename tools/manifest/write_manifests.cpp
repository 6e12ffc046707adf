// Writes the asset libraries' manifests from the assets tree: write-manifests <assets> <manifest>.
#include <exception>
#include <iostream>

#include "content/ManifestResources.h"

// Turns the outcome into an exit status: 2 for a wrong argument count, 1 for a caught
// std::exception, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write-manifests <assets folder> <manifest folder>\n";
        return 2;
    }
    try {
        const auto written = ManifestResources::writeManifests(argv[1], argv[2]);
        for (const auto& file : written) std::cout << "wrote " << file << "\n";
        // An empty list is reported as up to date and still exits with 0.
        if (written.empty()) std::cout << "manifests are up to date\n";
    } catch (const std::exception& e) {
        std::cerr << "write-manifests: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
