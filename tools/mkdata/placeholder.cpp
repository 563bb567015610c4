// Keeps the mkdata library non-empty while generators are added beside it.
namespace mkdata { int LibraryAnchor = 0; }
