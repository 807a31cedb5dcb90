#pragma once
// The formats built into the program, beside those of format libraries: one
// list, so that the program and every tool that opens files the way the
// program does (the fuzz targets) know the same formats.

// Adds the registration of each built-in format, in the order the registry
// takes them after the format libraries (LoadFioPlugins).
void AddBuiltInFormatRegistrations();
