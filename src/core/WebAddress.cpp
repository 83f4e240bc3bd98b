/*
 * Accepts only valid http or https URLs that name a host.
 */
#include "core/WebAddress.h"

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}
