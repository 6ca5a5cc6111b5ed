#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/resource/embedded_resources.h"

namespace plat::res {
namespace {

ResourceFile parse_embedded() {
    Result<ResourceFile> parsed = ResourceFile::parse(embedded_resource_bytes());
    if (!parsed) {
        std::fprintf(stderr, "Quorvane: the embedded resources are damaged: %s\n",
                     parsed.error().message.c_str());
        std::abort();
    }
    return std::move(parsed).value();
}

}  // namespace

const ResourceFile& program_resources() {
    static const ResourceFile resources = parse_embedded();
    return resources;
}

}  // namespace plat::res
