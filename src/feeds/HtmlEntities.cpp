/*
 * Resolves HTML 4 named character references, plus XML's apos, to their code points through a hash
 * table built on the first lookup and kept for the program's life. Latin-1 names are listed in
 * code-point order and placed by their position, while all other names are given with explicit
 * values. Lookup views the caller's UTF-16 buffer without copying it and matches the name exactly,
 * case included. An unknown name gives 0.
 */
#include "feeds/HtmlEntities.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

using Table = std::unordered_map<std::u16string_view, char32_t>;

// The names of HTML 4 (Latin-1, symbols and Greek, special characters) and XML's apos.
const Table& table()
{
    // A function-local static initialised by a lambda, so the table is built once. C++ runs this
    // initialisation only once even when the first calls overlap on several threads.
    static const Table names = [] {
        // The names of U+00A0 to U+00FF, in order.
        static constexpr std::array<std::u16string_view, 96> latin1 = {
            u"nbsp", u"iexcl", u"cent", u"pound", u"curren", u"yen", u"brvbar", u"sect", u"uml", u"copy", u"ordf",
            u"laquo", u"not", u"shy", u"reg", u"macr", u"deg", u"plusmn", u"sup2", u"sup3", u"acute", u"micro",
            u"para", u"middot", u"cedil", u"sup1", u"ordm", u"raquo", u"frac14", u"frac12", u"frac34", u"iquest",
            u"Agrave", u"Aacute", u"Acirc", u"Atilde", u"Auml", u"Aring", u"AElig", u"Ccedil", u"Egrave", u"Eacute",
            u"Ecirc", u"Euml", u"Igrave", u"Iacute", u"Icirc", u"Iuml", u"ETH", u"Ntilde", u"Ograve", u"Oacute",
            u"Ocirc", u"Otilde", u"Ouml", u"times", u"Oslash", u"Ugrave", u"Uacute", u"Ucirc", u"Uuml", u"Yacute",
            u"THORN", u"szlig", u"agrave", u"aacute", u"acirc", u"atilde", u"auml", u"aring", u"aelig", u"ccedil",
            u"egrave", u"eacute", u"ecirc", u"euml", u"igrave", u"iacute", u"icirc", u"iuml", u"eth", u"ntilde",
            u"ograve", u"oacute", u"ocirc", u"otilde", u"ouml", u"divide", u"oslash", u"ugrave", u"uacute",
            u"ucirc", u"uuml", u"yacute", u"thorn", u"yuml",
        };
        // Keys are views of string literals, which live in static storage, so they stay valid as
        // long as the map. Case matters: "Scaron" gives U+0160 and "scaron" gives U+0161.
        Table map = {
            {u"quot", 0x22}, {u"amp", 0x26}, {u"apos", 0x27}, {u"lt", 0x3C}, {u"gt", 0x3E}, {u"OElig", 0x152},
            {u"oelig", 0x153}, {u"Scaron", 0x160}, {u"scaron", 0x161}, {u"Yuml", 0x178}, {u"fnof", 0x192},
            {u"circ", 0x2C6}, {u"tilde", 0x2DC}, {u"Alpha", 0x391}, {u"Beta", 0x392}, {u"Gamma", 0x393},
            {u"Delta", 0x394}, {u"Epsilon", 0x395}, {u"Zeta", 0x396}, {u"Eta", 0x397}, {u"Theta", 0x398},
            {u"Iota", 0x399}, {u"Kappa", 0x39A}, {u"Lambda", 0x39B}, {u"Mu", 0x39C}, {u"Nu", 0x39D}, {u"Xi", 0x39E},
            {u"Omicron", 0x39F}, {u"Pi", 0x3A0}, {u"Rho", 0x3A1}, {u"Sigma", 0x3A3}, {u"Tau", 0x3A4},
            {u"Upsilon", 0x3A5}, {u"Phi", 0x3A6}, {u"Chi", 0x3A7}, {u"Psi", 0x3A8}, {u"Omega", 0x3A9},
            {u"alpha", 0x3B1}, {u"beta", 0x3B2}, {u"gamma", 0x3B3}, {u"delta", 0x3B4}, {u"epsilon", 0x3B5},
            {u"zeta", 0x3B6}, {u"eta", 0x3B7}, {u"theta", 0x3B8}, {u"iota", 0x3B9}, {u"kappa", 0x3BA},
            {u"lambda", 0x3BB}, {u"mu", 0x3BC}, {u"nu", 0x3BD}, {u"xi", 0x3BE}, {u"omicron", 0x3BF}, {u"pi", 0x3C0},
            {u"rho", 0x3C1}, {u"sigmaf", 0x3C2}, {u"sigma", 0x3C3}, {u"tau", 0x3C4}, {u"upsilon", 0x3C5},
            {u"phi", 0x3C6}, {u"chi", 0x3C7}, {u"psi", 0x3C8}, {u"omega", 0x3C9}, {u"thetasym", 0x3D1},
            {u"upsih", 0x3D2}, {u"piv", 0x3D6}, {u"ensp", 0x2002}, {u"emsp", 0x2003}, {u"thinsp", 0x2009},
            {u"zwnj", 0x200C}, {u"zwj", 0x200D}, {u"lrm", 0x200E}, {u"rlm", 0x200F}, {u"ndash", 0x2013},
            {u"mdash", 0x2014}, {u"lsquo", 0x2018}, {u"rsquo", 0x2019}, {u"sbquo", 0x201A}, {u"ldquo", 0x201C},
            {u"rdquo", 0x201D}, {u"bdquo", 0x201E}, {u"dagger", 0x2020}, {u"Dagger", 0x2021}, {u"bull", 0x2022},
            {u"hellip", 0x2026}, {u"permil", 0x2030}, {u"prime", 0x2032}, {u"Prime", 0x2033}, {u"lsaquo", 0x2039},
            {u"rsaquo", 0x203A}, {u"oline", 0x203E}, {u"frasl", 0x2044}, {u"euro", 0x20AC}, {u"image", 0x2111},
            {u"weierp", 0x2118}, {u"real", 0x211C}, {u"trade", 0x2122}, {u"alefsym", 0x2135}, {u"larr", 0x2190},
            {u"uarr", 0x2191}, {u"rarr", 0x2192}, {u"darr", 0x2193}, {u"harr", 0x2194}, {u"crarr", 0x21B5},
            {u"lArr", 0x21D0}, {u"uArr", 0x21D1}, {u"rArr", 0x21D2}, {u"dArr", 0x21D3}, {u"hArr", 0x21D4},
            {u"forall", 0x2200}, {u"part", 0x2202}, {u"exist", 0x2203}, {u"empty", 0x2205}, {u"nabla", 0x2207},
            {u"isin", 0x2208}, {u"notin", 0x2209}, {u"ni", 0x220B}, {u"prod", 0x220F}, {u"sum", 0x2211},
            {u"minus", 0x2212}, {u"lowast", 0x2217}, {u"radic", 0x221A}, {u"prop", 0x221D}, {u"infin", 0x221E},
            {u"ang", 0x2220}, {u"and", 0x2227}, {u"or", 0x2228}, {u"cap", 0x2229}, {u"cup", 0x222A},
            {u"int", 0x222B}, {u"there4", 0x2234}, {u"sim", 0x223C}, {u"cong", 0x2245}, {u"asymp", 0x2248},
            {u"ne", 0x2260}, {u"equiv", 0x2261}, {u"le", 0x2264}, {u"ge", 0x2265}, {u"sub", 0x2282},
            {u"sup", 0x2283}, {u"nsub", 0x2284}, {u"sube", 0x2286}, {u"supe", 0x2287}, {u"oplus", 0x2295},
            {u"otimes", 0x2297}, {u"perp", 0x22A5}, {u"sdot", 0x22C5}, {u"lceil", 0x2308}, {u"rceil", 0x2309},
            {u"lfloor", 0x230A}, {u"rfloor", 0x230B}, {u"lang", 0x2329}, {u"rang", 0x232A}, {u"loz", 0x25CA},
            {u"spades", 0x2660}, {u"clubs", 0x2663}, {u"hearts", 0x2665}, {u"diams", 0x2666},
        };
        // The position gives the code point: "nbsp" at 0 becomes U+00A0, "copy" at 9 becomes
        // U+00A9, and "yuml" at 95 becomes U+00FF. emplace leaves an existing key unchanged, so a
        // name already given explicitly above would keep its explicit value.
        for (size_t i = 0; i < latin1.size(); ++i)
            map.emplace(latin1[i], char32_t(0xA0 + i));
        return map;
    }();
    return names;
}

} // namespace

char32_t htmlEntity(QStringView name)
{
    // QStringView's UTF-16 units are read as char16_t to build a non-owning key. The view only
    // needs to live for this find. The name is looked up exactly as given, so "Eacute" gives
    // U+00C9, "eacute" U+00E9, and "EACUTE" is unknown.
    const auto found = table().find(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), size_t(name.size())));
    // No entry maps to 0, so 0 can only mean an unknown name.
    return found == table().end() ? 0 : found->second;
}
