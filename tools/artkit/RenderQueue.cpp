/*
 * Collects picture jobs and renders them on several threads. add only stores a job; run sorts
 * pointers to the jobs, then each worker takes the next index from a shared atomic counter, paints
 * on a canvas of its own and hands the PNG bytes to OutputFile. Painters may run at the same time,
 * so they must not change shared state without locking. A failed picture is counted and the rest
 * go on.
 */
#include "RenderQueue.h"
#include "OutputFile.h"
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

void RenderQueue::add(std::string fileName, double widthPt, double heightPt, double scale, Painter painter)
{
    jobs_.push_back({std::move(fileName), widthPt, heightPt, scale, std::move(painter)});
}

unsigned RenderQueue::threadCount()
{
    // A positive setting wins and is not held to the limit of 4; hardware_concurrency may return
    // 0, which the clamp raises to 1.
    if (const char* env = std::getenv("VORLIX_GEN_THREADS")) {
        const int n = std::atoi(env);
        if (n > 0)
            return static_cast<unsigned>(n);
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

int RenderQueue::run(const std::filesystem::path& outDir) const
{
    // Largest pictures first, so a big backdrop does not start last and keep one thread
    // busy alone at the end. The order changes no output byte.
    std::vector<const Job*> order;
    for (const Job& job : jobs_)
        order.push_back(&job);
    std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) {
        // Scale counts twice because it stretches both sides: 100 by 50 at scale 2 is 20000
        // pixels.
        return a->width * a->height * a->scale * a->scale > b->width * b->height * b->scale * b->scale;
    });
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (size_t i = next++; i < order.size(); i = next++) {
            const Job& job = *order[i];
            Canvas canvas(job.width, job.height, job.scale);
            job.painter(canvas);
            if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "%s: %s\n", job.fileName.c_str(), cairo_status_to_string(cairo_status(canvas.cr())));
                ++failures;
                continue;
            }
            const std::string bytes = canvas.png();
            if (bytes.empty()) {
                std::fprintf(stderr, "%s: cannot encode the picture\n", job.fileName.c_str());
                ++failures;
            } else if (!OutputFile::writeIfChanged(outDir / job.fileName, bytes)) {
                ++failures;
            }
        }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::min<unsigned>(threadCount(), static_cast<unsigned>(std::max<size_t>(1, jobs_.size())));
    // The calling thread is a worker too, so n - 1 threads are started.
    for (unsigned t = 1; t < n; ++t)
        threads.emplace_back(worker);
    worker();
    for (auto& t : threads)
        t.join();
    return failures;
}
