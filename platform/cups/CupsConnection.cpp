#include "platform/cups/CupsConnection.h"

#include "platform/ports/Diagnostics.h"

namespace qmx {

namespace {

// Called by libcups when a request has waited ioSeconds: 0 gives up.
int giveUp(http_t*, void*) { return 0; }

}  // namespace

CupsConnection::CupsConnection()
    : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectSeconds * 1000, nullptr),
            httpClose) {
    if (http_) {
        httpSetTimeout(http_.get(), ioSeconds, giveUp, nullptr);
        return;
    }
    diagErr("CUPS server %s cannot be reached\n", serverName());
}

std::string CupsConnection::serverName() {
    const char* server = cupsServer();
    if (server[0] == '/') return server;  // a local domain socket
    return std::string(server) + ":" + std::to_string(ippPort());
}

std::unique_ptr<ipp_t, void (*)(ipp_t*)> CupsConnection::request(ipp_op_t operation, const std::string& printer,
                                                                  const std::vector<const char*>& attributes) {
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> none(nullptr, ippDelete);
    if (!http_) return none;
    ipp_t* req = ippNewRequest(operation);
    if (!printer.empty())
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).c_str());
    ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (operation == IPP_OP_GET_JOBS)
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    if (!attributes.empty())
        ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(attributes.size()),
                      nullptr, attributes.data());
    std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(http_.get(), req, "/"), ippDelete);
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) diagErr("CUPS: %s\n", cupsLastErrorString());
        return none;
    }
    return response;
}

std::string printerUri(const std::string& printer) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.c_str());
    return uri;
}

std::vector<std::string> stringsOf(ipp_attribute_t* attribute) {
    std::vector<std::string> values;
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        if (const char* s = ippGetString(attribute, i, nullptr)) values.emplace_back(s);
    return values;
}

}  // namespace qmx
