#include "platform/gcab/GcabCabinets.h"

#include <libgcab.h>

namespace qmx {

namespace {

// A file name the cabinet may carry: a plain name, never a path that could place it elsewhere.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

// The cabinet's one file, or null when it has other than exactly one folder holding one file.
GCabFile* onlyFile(GCabCabinet* cabinet) {
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    if (!folders || folders->len != 1) return nullptr;
    auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, 0));
    if (gcab_folder_get_nfiles(folder) != 1) return nullptr;
    GSList* files = gcab_folder_get_files(folder);
    GCabFile* file = files ? static_cast<GCabFile*>(files->data) : nullptr;
    g_slist_free(files);
    return file;
}

}  // namespace

std::optional<std::string> GcabCabinets::makeSingleFile(std::string_view name, std::string_view bytes,
                                                        std::int64_t time) {
    std::string fileName(name);
    g_autoptr(GBytes) content = g_bytes_new(bytes.data(), bytes.size());
    g_autoptr(GCabFile) file = gcab_file_new_with_bytes(fileName.c_str(), content);
    g_autoptr(GDateTime) date = g_date_time_new_from_unix_utc(time);
    if (!date) return std::nullopt;
    gcab_file_set_date_time(file, date);
    gcab_file_set_attributes(file, GCAB_FILE_ATTRIBUTE_ARCH);

    g_autoptr(GCabFolder) folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    g_autoptr(GOutputStream) out = g_memory_output_stream_new_resizable();
    g_autoptr(GError) error = nullptr;
    if (!gcab_folder_add_file(folder, file, FALSE, nullptr, &error) ||
        !gcab_cabinet_add_folder(cabinet, folder, &error) ||
        !gcab_cabinet_write_simple(cabinet, out, nullptr, nullptr, nullptr, &error) ||
        !g_output_stream_close(out, nullptr, &error))
        return std::nullopt;
    auto* memory = G_MEMORY_OUTPUT_STREAM(out);
    return std::string(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                       g_memory_output_stream_get_data_size(memory));
}

std::optional<CabinetFile> GcabCabinets::readSingleFile(std::string_view bytes, const CabinetLimits& limits) {
    // The stream reads the caller's bytes in place; they outlive every object made here.
    g_autoptr(GInputStream) in = g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
    g_autoptr(GCabCabinet) cabinet = gcab_cabinet_new();
    g_autoptr(GError) error = nullptr;
    // Loading reads the headers and the file list only; nothing is expanded before the checks.
    if (!gcab_cabinet_load(cabinet, in, nullptr, &error)) return std::nullopt;
    if (gcab_cabinet_get_size(cabinet) > limits.maxCabinetSize) return std::nullopt;
    GCabFile* file = onlyFile(cabinet);
    if (!file || !isPlainFileName(gcab_file_get_name(file)) || gcab_file_get_size(file) > limits.maxFileSize)
        return std::nullopt;
    // Without a folder to extract into, the library expands each file into memory of its own.
    if (!gcab_cabinet_extract(cabinet, nullptr, nullptr, nullptr, nullptr, nullptr, &error)) return std::nullopt;
    GBytes* expanded = gcab_file_get_bytes(file);
    if (!expanded) return std::nullopt;
    gsize size = 0;
    const void* data = g_bytes_get_data(expanded, &size);
    if (size != gcab_file_get_size(file)) return std::nullopt;
    return CabinetFile{gcab_file_get_name(file), std::string(static_cast<const char*>(data), size)};
}

}  // namespace qmx
