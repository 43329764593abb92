#pragma once
#include "Canvas.h"
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A list of pictures to draw, drawn on a few threads and written into the bundle. Each
// picture depends only on its own painter, so the order of the threads changes no byte.
class RenderQueue {
public:
    using Painter = std::function<void(Canvas&)>;

    // `scale` is the pixel density: 2 for "@2x" art, 1 for pictures shown at pixel size.
    void add(std::string fileName, double widthPt, double heightPt, double scale, Painter painter);
    // Draws everything into `outDir`; returns the number of files that failed.
    int run(const std::filesystem::path& outDir) const;
    size_t size() const { return jobs_.size(); }

    // Threads to use: VORLIX_GEN_THREADS if set, else the machine's cores, at most 4.
    static unsigned threadCount();

private:
    struct Job {
        std::string fileName;
        double width, height, scale;
        Painter painter;
    };
    std::vector<Job> jobs_;
};
