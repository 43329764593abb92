// Draws the tutorial films into the bundle folder: vorlix_gen_tutorials BUNDLE_DIR
// Frames are named "<prefix>0001.png" upwards and drawn at twice their point size; each scene is
// drawn in its own area of the picture, the rest left clear.
#include "Films.h"
#include "RenderQueue.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE_DIR\n", argv[0]);
        return 2;
    }
    RenderQueue q;
    size_t count = 0;
    const Film* films = Films::all(count);
    for (size_t i = 0; i < count; ++i) {
        const Film& film = films[i];
        for (int frame = 0; frame < film.frames; ++frame) {
            char name[96];
            std::snprintf(name, sizeof name, "%s%04d@2x.png", film.prefix, frame + 1);
            q.add(name, film.width, film.height, 2, [&film, frame](Canvas& c) {
                Canvas scene(film.scene.width, film.scene.height, c.scale());
                film.draw(scene, frame);
                cairo_t* cr = c.cr();
                cairo_save(cr);
                cairo_identity_matrix(cr);
                cairo_set_source_surface(cr, scene.surface(), film.scene.x * c.scale(), film.scene.y * c.scale());
                cairo_paint(cr);
                cairo_restore(cr);
            });
        }
    }
    return q.run(argv[1]) == 0 ? 0 : 1;
}
