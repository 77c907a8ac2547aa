'''A fake of the desktop's disk service (UDisks2) for the player's tests.

Parameters (JSON):
  calls:  file that each Mount, Unmount, Eject and Delete call is appended to,
          as "<object path> <method>"
  drives: [{"name": "cdrom0", "optical": true}]
  blocks: [{"name": "sr0", "drive": "cdrom0", "type": "iso9660",
            "label": "VOL1", "mount_point": "/tmp/x/VOL1", "mounted": true,
            "content": "/tmp/x/unmounted", "loop": false, "inserted": true,
            "refuse": {"Unmount": "target is busy"}}]

Mounting moves the folder "content" to "mount_point" (the disc's files appear
there); unmounting moves it back, as if the file system went away. Ejecting a
drive takes the medium out of its blocks (no file system type, no file system
interface any more); the test puts it back with the block's
org.example.FakeDisk.Insert. A block with "inserted": false starts without its
medium. A method named in "refuse" fails with that text, as the real service
does; a Mount of a file system mounted already fails as the real service's
does, with org.freedesktop.UDisks2.Error.AlreadyMounted. The test mounts a
block as another program would (a desktop's automounter) with the block's
org.example.FakeDisk.MountByOther(tell): not logged as a call, and told by
PropertiesChanged only when tell is true (false: the news is late).

Every change is told as the real service tells it: PropertiesChanged from the
object, InterfacesAdded and InterfacesRemoved from the object manager. Run
with dbusmock's --logfile, every method called on the service is logged there.
'''

import os

import dbus

from dbusmock import mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'
LOOP = 'org.freedesktop.UDisks2.Loop'
FAKE = 'org.example.FakeDisk'


def path_bytes(text):
    return dbus.ByteArray(text.encode('utf-8') + b'\0')


def mount_points(points):
    return dbus.Array([path_bytes(p) for p in points], signature='ay', variant_level=1)


def fake_call(obj, method):
    with open(obj.fake_calls, 'a', encoding='utf-8') as log:
        log.write(f'{obj.path} {method}\n')
    refusal = obj.fake.get('refuse', {}).get(method)
    if refusal:
        raise dbus.exceptions.DBusException(refusal, name='org.freedesktop.UDisks2.Error.Failed')
    point = obj.fake.get('mount_point', '')
    content = obj.fake.get('content', '')
    if method == 'Mount':
        if obj.props.get(FILESYSTEM, {}).get('MountPoints'):
            raise dbus.exceptions.DBusException(
                f'Device /dev/{obj.fake["name"]} is already mounted at `{point}\'.',
                name='org.freedesktop.UDisks2.Error.AlreadyMounted')
        return mount(obj, True)
    if method == 'Unmount':
        if content and os.path.exists(point):
            os.rename(point, content)
        change_properties(obj, FILESYSTEM, {'MountPoints': mount_points([])})
    if method == 'Eject':
        for other in mockobject.objects.values():
            block = getattr(other, 'fake', {})
            if block.get('drive') == obj.fake.get('name') and BLOCK in other.props:
                take_out(other)
    return None


def mount(obj, tell):
    point = obj.fake.get('mount_point', '')
    content = obj.fake.get('content', '')
    if content and os.path.exists(content):
        os.rename(content, point)
    change_properties(obj, FILESYSTEM, {'MountPoints': mount_points([point])}, tell)
    return point


def change_properties(obj, interface, changed, tell=True):
    obj.props[interface].update(changed)
    if not tell:
        return
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as',
                   [interface, dbus.Dictionary(changed, signature='sv'),
                    dbus.Array([], signature='s')])


def medium_properties(fs_type):
    return {
        'IdType': dbus.String(fs_type, variant_level=1),
        'IdUsage': dbus.String('filesystem' if fs_type else '', variant_level=1),
    }


def take_out(obj):
    if FILESYSTEM in obj.props:
        del obj.props[FILESYSTEM]
        obj.object_manager.EmitSignal(
            mockobject.OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas',
            [dbus.ObjectPath(obj.path), dbus.Array([FILESYSTEM], signature='s')])
    change_properties(obj, BLOCK, medium_properties(''))


def put_in(obj):
    change_properties(obj, BLOCK, medium_properties(obj.fake.get('type', '')))
    if obj.fake.get('type') and FILESYSTEM not in obj.props:
        obj.props[FILESYSTEM] = {'MountPoints': mount_points([])}
        obj.object_manager.EmitSignal(
            mockobject.OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}',
            [dbus.ObjectPath(obj.path),
             dbus.Dictionary({FILESYSTEM: obj.props[FILESYSTEM]}, signature='sa{sv}')])


def add_object(mock, path, interface, props, fake, calls):
    mock.AddObject(path, interface, props, [])
    obj = mockobject.objects[path]
    obj.fake = fake
    obj.fake_calls = calls
    obj.fake_call = lambda method: fake_call(obj, method)
    return obj


def load(mock, parameters):
    calls = parameters['calls']
    for drive in parameters.get('drives', []):
        path = f'{MAIN_OBJ}/drives/{drive["name"]}'
        obj = add_object(mock, path, DRIVE, {
            'Optical': dbus.Boolean(drive.get('optical', True), variant_level=1),
            'Ejectable': dbus.Boolean(True, variant_level=1),
            'MediaRemovable': dbus.Boolean(True, variant_level=1),
        }, drive, calls)
        obj.AddMethods(DRIVE, [('Eject', 'a{sv}', '', 'self.fake_call("Eject")')])

    for block in parameters.get('blocks', []):
        path = f'{MAIN_OBJ}/block_devices/{block["name"]}'
        drive = block.get('drive')
        drive_path = f'{MAIN_OBJ}/drives/{drive}' if drive else '/'
        inserted = block.get('inserted', True)
        fs_type = block.get('type', '') if inserted else ''
        obj = add_object(mock, path, BLOCK, {
            'Device': dbus.ByteArray(f'/dev/{block["name"]}'.encode() + b'\0', variant_level=1),
            'Drive': dbus.ObjectPath(drive_path, variant_level=1),
            **medium_properties(fs_type),
            'IdLabel': dbus.String(block.get('label', ''), variant_level=1),
            'IdUUID': dbus.String(block.get('uuid', ''), variant_level=1),
            'HintIgnore': dbus.Boolean(False, variant_level=1),
        }, block, calls)
        if block.get('type'):
            mounted = [block['mount_point']] if block.get('mounted') else []
            if inserted:
                obj.AddProperties(FILESYSTEM, {'MountPoints': mount_points(mounted)})
            obj.AddMethods(FILESYSTEM, [
                ('Mount', 'a{sv}', 's', 'ret = self.fake_call("Mount")'),
                ('Unmount', 'a{sv}', '', 'self.fake_call("Unmount")'),
            ])
        obj.AddMethods(FAKE, [('Insert', '', '', 'self.fake_insert()'),
                              ('MountByOther', 'b', '', 'self.fake_mount_by_other(args[0])')])
        obj.fake_insert = lambda obj=obj: put_in(obj)
        obj.fake_mount_by_other = lambda tell, obj=obj: mount(obj, tell)
        if block.get('loop'):
            obj.AddProperties(LOOP, {'BackingFile': path_bytes('/tmp/disc.iso')})
            obj.AddMethods(LOOP, [('Delete', 'a{sv}', '', 'self.fake_call("Delete")')])
