"""Reads what Kelvix's checks need from a Windows binary: its processor, the time stamps a linker or
resource compiler may write into it, the PDB its debug directory names, and its version resource."""
import struct

# The COFF machine field of the two processors Kelvix is built for.
MACHINES = {0x014C: "x86", 0x8664: "x64"}
PE32, PE32_PLUS = 0x10B, 0x20B
DLL_CHARACTERISTIC = 0x2000
EXPORT_DIRECTORY, RESOURCE_DIRECTORY, DEBUG_DIRECTORY = 0, 2, 6
DEBUG_ENTRY_SIZE = 28
CODEVIEW, CODEVIEW_PDB70 = 2, b"RSDS"
RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path}: not a Windows binary")
        header = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[header:header + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE header")
        machine, section_count, self.timestamp, _, _, optional_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", self.data, header + 4)
        self.processor = MACHINES.get(machine, f"machine 0x{machine:04X}")
        optional = header + 24
        self.magic = struct.unpack_from("<H", self.data, optional)[0]
        directories = optional + (96 if self.magic == PE32 else 112)
        count = struct.unpack_from("<I", self.data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", self.data, directories + 8 * i) for i in range(count)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", self.data, table + 40 * i) for i in range(section_count)]
        self.image_size = struct.unpack_from("<I", self.data, optional + 56)[0]

    @property
    def is_dll(self):
        return bool(self.characteristics & DLL_CHARACTERISTIC)

    def offset(self, rva):
        """Where in the file the byte at relative virtual address RVA lies."""
        for virtual_size, address, raw_size, raw_offset in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_offset + rva - address
        raise ValueError(f"address 0x{rva:X} is in no section")

    def debug_entries(self):
        """The debug directory's entries: (time stamp, type, the entry's data)."""
        rva, size = self.directories[DEBUG_DIRECTORY] if len(self.directories) > DEBUG_DIRECTORY else (0, 0)
        entries = []
        for at in range(self.offset(rva), self.offset(rva) + size, DEBUG_ENTRY_SIZE) if size else []:
            _, stamp, _, kind, data_size, _, data_offset = struct.unpack_from("<IIIIIII", self.data, at)
            entries.append((stamp, kind, self.data[data_offset:data_offset + data_size]))
        return entries

    def pdb(self):
        """(GUID as its 16 bytes, age, file name) of the PDB the CodeView entry names, or None."""
        for _, kind, data in self.debug_entries():
            if kind == CODEVIEW and data[:4] == CODEVIEW_PDB70:
                guid, age = data[4:20], struct.unpack_from("<I", data, 20)[0]
                return guid, age, data[24:].split(b"\0", 1)[0].decode("utf-8")
        return None

    def timestamps(self):
        """Every time stamp field of the file, by where it is."""
        stamps = {"file header": self.timestamp}
        for index, (stamp, _, _) in enumerate(self.debug_entries()):
            stamps[f"debug directory {index}"] = stamp
        export_rva, export_size = self.directories[EXPORT_DIRECTORY]
        if export_size:
            stamps["export table"] = struct.unpack_from("<I", self.data, self.offset(export_rva) + 4)[0]
        resource_rva, resource_size = self.directories[RESOURCE_DIRECTORY]
        if resource_size:
            root = self.offset(resource_rva)
            for where, table in self._resource_tables(root, root, "resources"):
                stamps[where] = struct.unpack_from("<I", self.data, table + 4)[0]
        return stamps

    def _resource_tables(self, root, table, where):
        yield where, table
        for identifier, target in self._resource_entries(table):
            if target & 0x80000000:
                yield from self._resource_tables(root, root + (target & 0x7FFFFFFF), f"{where}/{identifier}")

    def _resource_entries(self, table):
        named, numbered = struct.unpack_from("<HH", self.data, table + 12)
        for i in range(named + numbered):
            yield struct.unpack_from("<II", self.data, table + 16 + 8 * i)

    def version_resource(self):
        """(file version as four numbers, {string name: value}), or None when there is none."""
        resource_rva, resource_size = self.directories[RESOURCE_DIRECTORY]
        if not resource_size:
            return None
        root = self.offset(resource_rva)
        target = next((t for i, t in self._resource_entries(root) if i == RT_VERSION), None)
        # type, then name, then language: the first of each leads to the data entry.
        for _ in range(2):
            if target is None or not target & 0x80000000:
                return None
            target = next((t for _, t in self._resource_entries(root + (target & 0x7FFFFFFF))), None)
        if target is None:
            return None
        data_rva, size = struct.unpack_from("<II", self.data, root + target)
        start = self.offset(data_rva)
        return _read_version_info(self.data[start:start + size])


def _read_block(data, position):
    """One block of a version resource: (key, value bytes, value is text, children, end)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, position)
    end = position + length
    cursor = position + 6
    key_end = cursor
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[cursor:key_end].decode("utf-16-le")
    cursor = _aligned(key_end + 2)
    value_size = value_length * 2 if is_text else value_length
    value = data[cursor:cursor + value_size]
    cursor = _aligned(cursor + value_size)
    children = []
    while cursor < end:
        child = _read_block(data, cursor)
        children.append(child)
        cursor = _aligned(child[4])
    return key, value, is_text, children, end


def _aligned(position):
    return (position + 3) & ~3


def _text(value):
    return value.decode("utf-16-le").rstrip("\0")


def _read_version_info(data):
    key, value, _, children, _ = _read_block(data, 0)
    if key != "VS_VERSION_INFO" or len(value) < 52:
        return None
    signature, _, version_ms, version_ls = struct.unpack_from("<IIII", value, 0)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        return None
    version = (version_ms >> 16, version_ms & 0xFFFF, version_ls >> 16, version_ls & 0xFFFF)
    strings = {}
    for child_key, _, _, tables, _ in children:
        if child_key == "StringFileInfo":
            for _, _, _, entries, _ in tables:
                for name, text, _, _, _ in entries:
                    strings[name] = _text(text)
    return version, strings
