// Packs the receipt template from its XML parts at build time:
//
//   ravelto-pack-template <output.docx> <folder> <part>...
//
// The parts go in the order given ([Content_Types].xml first, as word
// processors write it), deflated, with a fixed time, so that every build
// ships the same bytes.
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <output.docx> <folder> <part>...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string folder = argv[2];
    std::remove(output.c_str());
    int error = 0;
    zip_t *zip = zip_open(output.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        std::fprintf(stderr, "%s: %s\n", output.c_str(), zip_error_strerror(&e));
        zip_error_fini(&e);
        return 1;
    }
    std::tm fixed{};
    fixed.tm_year = 2009 - 1900;
    fixed.tm_mon = 0;
    fixed.tm_mday = 1;
    const std::time_t when = std::mktime(&fixed);
    for (int i = 3; i < argc; ++i) {
        const std::string part = argv[i];
        const std::string path = folder + "/" + part;
        zip_source_t *source = zip_source_file(zip, path.c_str(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(zip, part.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0
            || zip_file_set_mtime(zip, zip_uint64_t(index), when, 0) != 0) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), zip_strerror(zip));
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(zip);
            return 1;
        }
    }
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), zip_strerror(zip));
        zip_discard(zip);
        return 1;
    }
    return 0;
}
