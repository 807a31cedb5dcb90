// The module's functions are those of the libraries it depends on.
