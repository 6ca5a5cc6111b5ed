/*
 * Parses the embedded resource bytes into one ResourceFile, which the callers of program_resources
 * share by reference.
 */
#include "res/program_resources.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvane::res {
namespace {

plat::res::ResourceFile parse_embedded() {
    plat::Result<plat::res::ResourceFile> parsed =
        plat::res::ResourceFile::parse(embedded_resource_bytes());
    if (!parsed) {
        std::fprintf(stderr, "Quorvane: the embedded resources are damaged: %s\n",
                     parsed.error().message.c_str());
        std::abort();
    }
    return std::move(parsed).value();
}

}  // namespace

const plat::res::ResourceFile& program_resources() {
    // Initialising a local static is thread-safe: concurrent first callers wait for the one parse.
    static const plat::res::ResourceFile resources = parse_embedded();
    return resources;
}

}  // namespace quorvane::res
