#pragma once

// The faces a board tile can wear. Each differs in material and marks, not only in colour,
// so they tell apart at a glance (and for colour-blind players).
enum class TileKind {
    Plain,    // brushed steel, engraved letter
    Double,   // copper rim, round "2X" badge
    Triple,   // diamond tread rim with blue gems, diamond "3X" badge
    Quad,     // polished gold with a sheen, star "4X" badge
    Hot,      // glowing red-hot metal, heat ripples, flame mark
    Broken,   // cracked dark iron held by four bolts, chipped corner
    Toxic,    // corroded green with drips and the hazard trefoil
    Wood,     // the blank tile: nailed wooden block, letter burnt in
    Selected, // steel lifted and framed by electric corner brackets
    Weld1,    // white-hot weld glow with flying sparks
    Weld2,    // blue arc glow and a finished bead round the face: welded again in one step
};
