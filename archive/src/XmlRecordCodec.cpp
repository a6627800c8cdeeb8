/*
 * Frames XML documents in two styles and checks them when they are read back. Writing starts with
 * BeginRoot, which creates the root and its namespace attributes, and ends with Finish, which
 * prints the document. Reading starts with ParseRoot, which throws XmlFormatError for malformed
 * text or an unexpected root. The Serializer style indents its output and reports unknown content;
 * the other style ties the root to a contract namespace, prints raw and reports nothing.
 */
#include "Foundation/Archive/XmlRecordCodec.h"

#include <cctype>

namespace Foundation::Archive {
namespace {

constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchema = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kContractBase = "http://schemas.datacontract.org/2004/07/";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string ContractNamespace(const std::string& ns) {
    return kContractBase + ns;
}

}  // namespace

std::string XmlRecordCodec::ElementName(const std::type_info& type) {
    std::string name = detail::UnqualifiedName(detail::DemangledName(type));
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters and are kept. A name left as
        // Pair<int> becomes Pair_int_.
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || u >= 0x80)) c = '_';
    }
    // An XML name may not be empty or begin with a digit, hyphen or dot, so 3D becomes _3D.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) || name.front() == '-' ||
        name.front() == '.') {
        name.insert(name.begin(), '_');
    }
    return name;
}

std::string XmlRecordCodec::NamespaceOf(const std::type_info& type) {
    return detail::NamespaceOf(detail::DemangledName(type));
}

pugi::xml_node XmlRecordCodec::BeginRoot(pugi::xml_document& document, const std::string& name,
                                         const std::string& ns, Style style) {
    if (style == Style::Serializer) {
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child(name.c_str());
        root.append_attribute("xmlns:xsi") = kSchemaInstance;
        root.append_attribute("xmlns:xsd") = kSchema;
        return root;
    }
    pugi::xml_node root = document.append_child(name.c_str());
    // pugixml copies the value, so the temporary string may end with this statement.
    root.append_attribute("xmlns") = ContractNamespace(ns).c_str();
    root.append_attribute("xmlns:i") = kSchemaInstance;
    return root;
}

std::string XmlRecordCodec::Finish(const pugi::xml_document& document, Style style) {
    std::ostringstream out;
    if (style == Style::Serializer) {
        // The flag only stops pugixml from adding a declaration of its own; the declaration node
        // appended by BeginRoot is still printed.
        document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    } else {
        document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return std::move(out).str();
}

pugi::xml_node XmlRecordCodec::ParseRoot(pugi::xml_document& document, std::string_view text,
                                         const std::string& name, const std::string& ns, Style style) {
    // Line ends stay as written (a string member may hold "\r\n"); a text of only blanks is kept.
    const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    // load_buffer parses a private copy, so text need not outlive the call.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        throw XmlFormatError("There is an error in XML document (offset " + std::to_string(result.offset) +
                             "): " + result.description());
    }
    pugi::xml_node root = document.document_element();
    if (!root) throw XmlFormatError("Root element is missing.");
    // A missing attribute reads as an empty string, so a root without xmlns counts as having the
    // empty namespace.
    const std::string actualNs = root.attribute("xmlns").value();
    if (style == Style::Serializer) {
        // Only the name decides in this style; the namespace merely appears in the message.
        if (name != root.name()) {
            throw XmlFormatError("<" + std::string(root.name()) + " xmlns='" + actualNs +
                                 "'> was not expected.");
        }
    } else {
        const std::string expectedNs = ContractNamespace(ns);
        // The name includes any prefix, so a root written as a:Profile does not match Profile even
        // if its prefix is bound to the expected namespace.
        if (name != root.name() || actualNs != expectedNs) {
            throw XmlFormatError("Expecting element '" + name + "' from namespace '" + expectedNs +
                                 "'.. Encountered 'Element'  with name '" + root.name() + "', namespace '" +
                                 actualNs + "'.");
        }
    }
    return root;
}

const char* XmlRecordCodec::NilAttribute(Style style) {
    return style == Style::Serializer ? "xsi:nil" : "i:nil";
}

bool XmlRecordCodec::IsNil(const pugi::xml_node& node, Style style) {
    // An absent attribute reads as empty and therefore means not nil. The comparison is
    // case-sensitive, so "True" does not count.
    const std::string_view nil = Trim(node.attribute(NilAttribute(style)).value());
    return nil == "true" || nil == "1";
}

void XmlRecordCodec::CheckAttributes(const pugi::xml_node& node, Style style, const Handlers& handlers) {
    if (style != Style::Serializer || !handlers.unknownAttribute) return;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        // Namespace declarations and xsi attributes such as xsi:nil belong to the format itself
        // and are not reported as unknown.
        if (name == "xmlns" || StartsWith(name, "xmlns:") || StartsWith(name, "xsi:")) continue;
        handlers.unknownAttribute(std::string(name), attribute.value());
    }
}

void XmlRecordCodec::Unknown(const pugi::xml_node& node, Style style, const Handlers& handlers) {
    if (style != Style::Serializer || !handlers.unknownNode) return;
    handlers.unknownNode(node.name(), node.child_value());
}

std::string XmlRecordCodec::Text(const pugi::xml_node& node) {
    // child_value returns the first text child only, or an empty string when the element has none.
    return std::string(Trim(node.child_value()));
}

void XmlRecordCodec::BadValue(const pugi::xml_node& node, const char* typeName) {
    throw XmlFormatError("There is an error in XML document: '" + std::string(node.child_value()) + "' in <" +
                         node.name() + "> is not a valid " + typeName + ".");
}

}  // namespace Foundation::Archive
