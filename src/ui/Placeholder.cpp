// Replaced by the first real source of the desktop library.
namespace glyphnote { }
