// The lists in which applications keep their requests.
#include "gui/net/http_client.h"
#include "gui/runtime/pool.h"

namespace {

void forgetDropped(HttpPendingList& list)
{
    // Other threads may set `dropped`, and they do so under this lock.
    const ListLock lock;
    std::erase_if(list, [](const HttpRequestPtr& request) { return request->dropped; });
}

}  // namespace

void HTTP_dropPendingRequest(HttpRequestPtr& request)
{
    if (request) {
        const ListLock lock;
        // HTTP_freeRequest alone sets only `dropped`; this second mark tells a request given up
        // unused from one removed in the ordinary way.
        request->abandoned = true;
        HTTP_freeRequest(*request);
    }
    request.reset();
}

bool HTTP_isAbandoned(const HttpRequest& request)
{
    const ListLock lock;
    return request.abandoned;
}

void HTTP_createPendingList(HttpPendingList& list)
{
    list = {};
}

void HTTP_destroyPendingList(HttpPendingList& list)
{
    // Each drop leaves a null entry behind, which the clear must remove: the other list functions
    // dereference entries untested.
    for (HttpRequestPtr& request : list)
        HTTP_dropPendingRequest(request);
    list.clear();
}

void HTTP_resetPending(HttpPendingList& list)
{
    HTTP_destroyPendingList(list);
    HTTP_createPendingList(list);
}

void HTTP_addPending(HttpPendingList& list, HttpRequestPtr request)
{
    list.push_back(std::move(request));
    forgetDropped(list);
}

void HTTP_removePending(HttpPendingList& list, HttpRequest& request)
{
    HTTP_freeRequest(request);
    // The list may hold the last share, so `request` must not be used after this sweep.
    forgetDropped(list);
}

HttpRequestPtr HTTP_findPending(const HttpPendingList& list, std::uint32_t id)
{
    const ListLock lock;
    // Being off the client's list is what counts as ended here.
    for (const HttpRequestPtr& request : list)
        if (request->id == id && !request->dropped && !HTTP_isQueued(*request))
            return request;
    return nullptr;
}
